/*
 * Translates between DirectShow's media type, with its separately allocated format block, and the
 * plain VideoTypeFields on which the format rules work. FieldsOf flattens an incoming type so that
 * IsAcceptableVideoType and CurrentTypeIndex can judge it. BuildMediaType goes the other way,
 * filling a CMediaType from the entry DescribeVideoType gives for an index. Neither direction
 * applies acceptance rules of its own.
 */
#include "src/media_type_fields.h"

#include <uuids.h>

namespace zolte::dshow {
namespace {

VideoSubtype subtypeOf(const GUID& subtype) {
    if (subtype == MEDIASUBTYPE_NV12)
        return VideoSubtype::Nv12;
    if (subtype == MEDIASUBTYPE_RGB24)
        return VideoSubtype::Rgb24;
    if (subtype == MEDIASUBTYPE_RGB32)
        return VideoSubtype::Rgb32;
    // Unknown subtypes are kept as Other rather than reported as an error; the acceptance rules
    // then refuse them, as no branch there admits Other.
    return VideoSubtype::Other;
}

const GUID& guidOf(VideoSubtype subtype) {
    switch (subtype) {
    case VideoSubtype::Nv12:
        return MEDIASUBTYPE_NV12;
    case VideoSubtype::Rgb24:
        return MEDIASUBTYPE_RGB24;
    case VideoSubtype::Rgb32:
        return MEDIASUBTYPE_RGB32;
    case VideoSubtype::Other:
        break;
    }
    // Reached only for Other, which the variant table never contains, so types built below always
    // get a real subtype.
    return GUID_NULL;
}

VideoRect rectOf(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}
RECT toRect(const VideoRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

VideoTypeFields FieldsOf(const AM_MEDIA_TYPE& type) {
    VideoTypeFields f;
    f.majorVideo = type.majortype == MEDIATYPE_Video;
    f.formatVideoInfo = type.formattype == FORMAT_VideoInfo;
    // Both the pointer and a nonzero size are needed before the block counts as present.
    f.hasFormat = type.pbFormat != nullptr && type.cbFormat > 0;
    f.formatSize = type.cbFormat;
    f.subtype = subtypeOf(type.subtype);
    f.fixedSizeSamples = type.bFixedSizeSamples != FALSE;
    f.temporalCompression = type.bTemporalCompression != FALSE;
    f.sampleSize = type.lSampleSize;
    // The size is checked before the cast, so a short block is never read past its end. Its header
    // fields stay zero, and formatSize lets IsAcceptableVideoType refuse the type.
    if (!f.hasFormat || type.cbFormat < sizeof(VIDEOINFOHEADER))
        return f;
    const auto* vih = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
    f.source = rectOf(vih->rcSource);
    f.target = rectOf(vih->rcTarget);
    f.bitRate = vih->dwBitRate;
    f.avgTimePerFrame = vih->AvgTimePerFrame;
    f.biSize = vih->bmiHeader.biSize;
    f.biWidth = vih->bmiHeader.biWidth;
    f.biHeight = vih->bmiHeader.biHeight;
    f.biPlanes = vih->bmiHeader.biPlanes;
    f.biBitCount = vih->bmiHeader.biBitCount;
    f.biCompression = vih->bmiHeader.biCompression;
    f.biSizeImage = vih->bmiHeader.biSizeImage;
    f.biClrUsed = vih->bmiHeader.biClrUsed;
    return f;
}

HRESULT BuildMediaType(CMediaType* type, int index, std::span<const FrameSize> sizes) {
    if (!type)
        return E_POINTER;
    // Looked up before Reset, so an index out of range leaves the caller's type as it was.
    const std::optional<VideoTypeFields> f = DescribeVideoType(index, sizes);
    if (!f)
        return E_INVALIDARG;
    type->Reset();
    // The header lives in the buffer owned by `type`; `vih` only points into it. If the allocation
    // fails, the type has already been reset.
    auto* vih = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
    if (!vih)
        return E_OUTOFMEMORY;
    vih->rcSource = toRect(f->source);
    vih->rcTarget = toRect(f->target);
    vih->dwBitRate = f->bitRate;
    vih->AvgTimePerFrame = f->avgTimePerFrame;
    vih->bmiHeader.biSize = f->biSize;
    vih->bmiHeader.biWidth = f->biWidth;
    vih->bmiHeader.biHeight = f->biHeight;
    vih->bmiHeader.biPlanes = f->biPlanes;
    vih->bmiHeader.biBitCount = f->biBitCount;
    vih->bmiHeader.biCompression = f->biCompression;
    vih->bmiHeader.biSizeImage = f->biSizeImage;
    type->majortype = MEDIATYPE_Video;
    type->subtype = guidOf(f->subtype);
    type->formattype = FORMAT_VideoInfo;
    type->bFixedSizeSamples = TRUE;
    type->bTemporalCompression = FALSE;
    type->lSampleSize = f->sampleSize;
    return S_OK;
}

RenderTarget RenderTargetOf(const VideoTypeFields& f) {
    // The height keeps its sign, so the renderer can tell top-down from bottom-up rows.
    return RenderTarget{f.subtype, f.biWidth, f.biHeight, f.biBitCount};
}

} // namespace zolte::dshow
