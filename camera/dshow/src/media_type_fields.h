#pragma once

#include "base/media_type.h"
#include "pixels/frame_render.h"
#include "pixels/video_formats.h"

#include <span>

namespace zolte::dshow {

// Reads the fields the pin's rules look at; a format block shorter than VIDEOINFOHEADER is not read.
[[nodiscard]] VideoTypeFields FieldsOf(const AM_MEDIA_TYPE& type);

// Builds type `index` of the table into `type`: E_POINTER without one, E_INVALIDARG out of range,
// E_OUTOFMEMORY when the format block cannot be allocated.
[[nodiscard]] HRESULT BuildMediaType(CMediaType* type, int index, std::span<const FrameSize> sizes);

// The renderer's view of a type.
[[nodiscard]] RenderTarget RenderTargetOf(const VideoTypeFields& fields);

} // namespace zolte::dshow
