// JPEG files through TurboJPEG, decoded straight into the bitmap's memory.
//
// Damaged data: TurboJPEG reports it as a warning and still fills the picture
// (grey below a truncation). A warning fails the load, except the few that
// leave every pixel intact. libjpeg reports only the first warning of a file,
// so truncation is checked on its own as well: the image data must be
// followed by its end marker.
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/PictureDecoders.h"

namespace lmv::detail {
namespace {

PictureLoadError Fail(const std::string& what) { return PictureLoadError(what); }

struct JpegLayout {
    int width = 0;
    int height = 0;
    int components = 0;
    bool progressive = false;
    std::uint64_t scanOffset = 0;  // the first byte after the first scan header
};

// Walks the segments from the start of the file to the frame header (and,
// when untilScan, on to the first scan), reading only their headers.
class SegmentWalker {
public:
    explicit SegmentWalker(std::istream& in) : in_(in) {}

    JpegLayout Walk(bool untilScan) {
        if (Byte() != 0xFF || Byte() != 0xD8) throw Fail("not a JPEG file");
        JpegLayout layout;
        bool frameSeen = false;
        for (;;) {
            const int marker = NextMarker();
            if (marker == 0xD9) throw Fail("JPEG file without image data");
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length field
            const int length = Word();
            if (length < 2) throw Fail("corrupt JPEG segment length");
            if (marker == 0xDA) {
                if (!frameSeen) throw Fail("JPEG image data before its frame header");
                layout.scanOffset = offset_;
                return layout;
            }
            if (IsFrameHeader(marker)) {
                if (length < 8) throw Fail("corrupt JPEG frame header");
                Byte();  // sample precision
                layout.height = Word();
                layout.width = Word();
                layout.components = Byte();
                layout.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
                frameSeen = true;
                if (!untilScan) return layout;
                Skip(length - 8);
            } else {
                Skip(length - 2);
            }
        }
    }

private:
    static bool IsFrameHeader(int marker) {
        return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    }
    int Byte() {
        const int c = in_.get();
        if (c == std::char_traits<char>::eof()) throw Fail("truncated JPEG header");
        ++offset_;
        return c;
    }
    int Word() {
        const int high = Byte();
        return (high << 8) | Byte();
    }
    void Skip(int count) {
        in_.ignore(count);
        if (in_.gcount() != count) throw Fail("truncated JPEG header");
        offset_ += std::uint64_t(count);
    }
    // Like the decoder, steps over stray bytes and fill bytes before a marker.
    int NextMarker() {
        for (;;) {
            int c = Byte();
            while (c != 0xFF) c = Byte();
            while (c == 0xFF) c = Byte();
            if (c != 0) return c;  // FF 00 is no marker
        }
    }

    std::istream& in_;
    std::uint64_t offset_ = 0;
};

class MemoryStreamBuffer : public std::streambuf {
public:
    explicit MemoryStreamBuffer(std::string_view bytes) {
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
};

// No marker but the end marker may follow scan data (0xFF inside it is
// stuffed as FF 00, restart markers are D0-D7), so an FF D9 after the first
// scan header is the end of the picture.
bool HasEndMarkerAfter(std::string_view bytes, std::uint64_t from) {
    for (std::size_t at = from; at + 1 < bytes.size(); ++at) {
        const void* hit = std::memchr(bytes.data() + at, 0xFF, bytes.size() - at - 1);
        if (!hit) return false;
        at = std::size_t(static_cast<const char*>(hit) - bytes.data());
        if (std::uint8_t(bytes[at + 1]) == 0xD9) return true;
    }
    return false;
}

// After a TurboJPEG call that returned -1: throws unless it was a warning
// that leaves every pixel intact.
void ThrowUnlessHarmless(void* handle, const char* stage) {
    static constexpr std::array<const char*, 3> kHarmless = {
        "extraneous bytes before marker", "unknown JFIF revision number", "bad ICC marker"};
    const std::string message = tjGetErrorStr2(handle);
    const bool harmless = tjGetErrorCode(handle) == TJERR_WARNING &&
                          std::any_of(kHarmless.begin(), kHarmless.end(),
                                      [&](const char* text) { return message.find(text) != std::string::npos; });
    if (!harmless) throw Fail(std::string("corrupt JPEG ") + stage + " (" + message + ")");
}

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Decompressor = std::unique_ptr<void, HandleCloser>;

// Stored Adobe CMYK is inverted: each stored ink byte already is its
// channel's brightness, scaled by the stored black byte.
void CmykToRgbInPlace(Bitmap32& bitmap) {
    auto* p = reinterpret_cast<std::uint8_t*>(bitmap.Bits());
    const std::size_t count = std::size_t(bitmap.Width()) * std::size_t(bitmap.Height());
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        const unsigned k = p[3];
        const Color32 colour = MakeColor32(int(p[0] * k / 255), int(p[1] * k / 255), int(p[2] * k / 255));
        std::memcpy(p, &colour, 4);
    }
}

}  // namespace

PictureSize ReadJpegSize(std::istream& in) {
    const JpegLayout layout = SegmentWalker(in).Walk(false);
    if (layout.width == 0 || layout.height == 0) throw Fail("JPEG picture without pixels");
    return {layout.width, layout.height};
}

void DecodeJpeg(std::string_view bytes, Bitmap32& into) {
    MemoryStreamBuffer buffer(bytes);
    std::istream in(&buffer);
    const JpegLayout layout = SegmentWalker(in).Walk(true);
    if (layout.width == 0 || layout.height == 0) throw Fail("JPEG picture without pixels");
    // A progressive picture keeps all its coefficients (2 bytes each) until the last scan.
    const int components = std::clamp(layout.components, 1, 4);
    CheckPictureBudget(std::uint64_t(layout.width), std::uint64_t(layout.height),
                       4 + (layout.progressive ? 2 * std::uint64_t(components) : 0));
    if (!HasEndMarkerAfter(bytes, layout.scanOffset)) throw Fail("truncated JPEG file");

    const Decompressor handle(tjInitDecompress());
    if (!handle) throw Fail("JPEG decoder unavailable");
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    if (tjDecompressHeader3(handle.get(), data, bytes.size(), &width, &height, &subsampling, &colourSpace) != 0)
        ThrowUnlessHarmless(handle.get(), "header");
    if (width != layout.width || height != layout.height) throw Fail("inconsistent JPEG frame headers");

    AllocatePicture(into, width, height);
    const bool cmyk = colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK;
    // BGRA: the bitmap's byte order, with the top byte set to 0xFF by the decoder.
    if (tjDecompress2(handle.get(), data, bytes.size(), reinterpret_cast<unsigned char*>(into.Bits()), width,
                      width * 4, height, cmyk ? TJPF_CMYK : TJPF_BGRA, TJFLAG_LIMITSCANS) != 0)
        ThrowUnlessHarmless(handle.get(), "data");
    if (cmyk) CmykToRgbInPlace(into);
}

}  // namespace lmv::detail
