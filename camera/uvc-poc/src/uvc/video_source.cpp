/*
 * Defines VideoSource's destructor out of line, in this one place.
 */
#include "usbferry/uvc/video_source.h"

namespace usbferry {

VideoSource::~VideoSource() = default;

} // namespace usbferry
