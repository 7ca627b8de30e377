// JPEG files through libjpeg-turbo, decoded straight into the bitmap's memory.
//
// Damaged data: libjpeg reports it as a warning and would go on to fill the
// picture (grey below a truncation), so the first warning that can damage
// pixels stops the decoding and fails the load. Only the warnings that leave
// every pixel intact (junk between segments, an odd JFIF version, a broken
// colour profile) are let through. Each warning is judged by its code: the
// TurboJPEG wrapper tells only the first warning of a file, which let a
// harmless one hide real damage. A truncated file is also caught before any
// allocation: its image data is not followed by an end marker.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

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

// Progressive pictures may hold any number of scans, each a pass over the
// whole picture; past this many a file is taken as hostile.
constexpr int kScanLimit = 500;

bool LeavesPixelsIntact(int code) {
    return code == JWRN_EXTRANEOUS_DATA || code == JWRN_JFIF_MAJOR || code == JWRN_BOGUS_ICC;
}

// libjpeg reports through these callbacks; each failure jumps back to the
// Protected() call that is running, with the reason in `message`.
struct ErrorState {
    jpeg_error_mgr manager;  // first: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorState*>(info->err)->jump, 1);
}

[[noreturn]] void OnError(j_common_ptr info) {
    info->err->format_message(info, reinterpret_cast<ErrorState*>(info->err)->message);
    JumpBack(info);
}

void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && !LeavesPixelsIntact(info->err->msg_code)) OnError(info);  // level >= 0: trace output
}

void OnProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kScanLimit) return;
    std::snprintf(reinterpret_cast<ErrorState*>(info->err)->message, JMSG_LENGTH_MAX, "more than %d scans", kScanLimit);
    JumpBack(info);
}

class JpegReader {
public:
    explicit JpegReader(std::string_view bytes) : bytes_(bytes) {
        info_.err = jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = OnError;
        errors_.manager.emit_message = OnMessage;
        progress_.progress_monitor = OnProgress;
        created_ = Protected([this] { jpeg_create_decompress(&info_); });
        if (!created_) throw Fail(std::string("JPEG decoder unavailable (") + errors_.message + ")");
        info_.progress = &progress_;
    }
    ~JpegReader() {
        if (created_) jpeg_destroy_decompress(&info_);
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    const jpeg_decompress_struct& Info() const { return info_; }
    bool Cmyk() const { return info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK; }

    void ReadHeader() {
        if (!Protected([this] {
                jpeg_mem_src(&info_, reinterpret_cast<const unsigned char*>(bytes_.data()), bytes_.size());
                jpeg_read_header(&info_, TRUE);
            }))
            throw Fail(std::string("corrupt JPEG header (") + errors_.message + ")");
    }

    // Rows come out reduced by `reduction` (1, 2, 4 or 8) and cut to the
    // columns [firstColumn, firstColumn + columns) of the reduced picture when
    // columns > 0; the cut widens to whole blocks, FirstColumn() says from where.
    void Start(int reduction, int firstColumn, int columns) {
        info_.out_color_space = Cmyk() ? JCS_CMYK : JCS_EXT_BGRA;  // BGRA: the bitmap's layout, top byte 0xFF
        info_.scale_num = 1;
        info_.scale_denom = unsigned(reduction);
        if (!Protected([&] {
                jpeg_start_decompress(&info_);
                if (columns > 0) {
                    JDIMENSION offset = JDIMENSION(firstColumn), width = JDIMENSION(columns);
                    jpeg_crop_scanline(&info_, &offset, &width);
                    firstColumn_ = int(offset);
                }
            }))
            throw CorruptData();
    }
    int FirstColumn() const { return firstColumn_; }

    // The next count rows, each of output_width pixels.
    void Read(Color32* const* rows, int count) {
        auto** lines = reinterpret_cast<JSAMPARRAY>(const_cast<Color32**>(rows));
        if (!Protected([&] {
                int done = 0;
                while (done < count) {
                    const int got = int(jpeg_read_scanlines(&info_, lines + done, JDIMENSION(count - done)));
                    if (got == 0) break;  // past the last row
                    done += got;
                }
            }))
            throw CorruptData();
        if (Cmyk())
            for (int i = 0; i < count; ++i) CmykToRgbInPlace(rows[i], int(info_.output_width));
    }

    void Skip(int count) {
        if (!Protected([&] { jpeg_skip_scanlines(&info_, JDIMENSION(count)); })) throw CorruptData();
    }

    // After the last row: the rest of the file (its last markers) is read too.
    void Finish() {
        if (!Protected([&] { jpeg_finish_decompress(&info_); })) throw CorruptData();
    }

private:
    PictureLoadError CorruptData() const { return Fail(std::string("corrupt JPEG data (") + errors_.message + ")"); }

    // Stored Adobe CMYK is inverted: each stored ink byte already is its
    // channel's brightness, scaled by the stored black byte.
    static void CmykToRgbInPlace(Color32* row, int width) {
        auto* p = reinterpret_cast<std::uint8_t*>(row);
        for (int i = 0; i < width; ++i, p += 4) {
            const unsigned k = p[3];
            const Color32 colour = MakeColor32(int(p[0] * k / 255), int(p[1] * k / 255), int(p[2] * k / 255));
            std::memcpy(p, &colour, 4);
        }
    }

    // The step must hold no object with a destructor: a failure jumps over it.
    template <typename Step>
    bool Protected(Step step) {
        if (setjmp(errors_.jump) != 0) return false;
        step();
        return true;
    }

    std::string_view bytes_;
    ErrorState errors_{};
    jpeg_progress_mgr progress_{};
    jpeg_decompress_struct info_{};
    bool created_ = false;
    int firstColumn_ = 0;
};

class JpegRowDecoder final : public PictureRowDecoder {
public:
    JpegRowDecoder(std::string_view bytes, const JpegLayout& layout, int reduction, int firstColumn, int columns)
        : reader_(bytes) {
        reader_.ReadHeader();
        const jpeg_decompress_struct& info = reader_.Info();
        if (int(info.image_width) != layout.width || int(info.image_height) != layout.height)
            throw Fail("inconsistent JPEG frame headers");
        reader_.Start(reduction, firstColumn, columns);
        size_ = QSize(int(info.output_width), int(info.output_height));
    }

    QSize Size() const override { return size_; }
    int FirstColumn() const override { return reader_.FirstColumn(); }
    int RowsLeft() const override { return size_.height() - int(reader_.Info().output_scanline); }

    void Read(Color32* const* rows, int count) override {
        reader_.Read(rows, count);
        if (RowsLeft() == 0) reader_.Finish();
    }
    void Skip(int count) override { reader_.Skip(count); }

private:
    JpegReader reader_;
    QSize size_;
};

}  // namespace

PictureSize ReadJpegSize(std::istream& in) {
    const JpegLayout layout = SegmentWalker(in).Walk(false);
    if (layout.width == 0 || layout.height == 0) throw Fail("JPEG picture without pixels");
    return {layout.width, layout.height};
}

JpegFacts CheckJpeg(std::string_view bytes) {
    MemoryStreamBuffer buffer(bytes);
    std::istream in(&buffer);
    const JpegLayout layout = SegmentWalker(in).Walk(true);
    if (layout.width == 0 || layout.height == 0) throw Fail("JPEG picture without pixels");
    // A progressive picture keeps all its coefficients (2 bytes each) until the last scan.
    const int components = std::clamp(layout.components, 1, 4);
    CheckPictureBudget(std::uint64_t(layout.width), std::uint64_t(layout.height),
                       4 + (layout.progressive ? 2 * std::uint64_t(components) : 0));
    if (!HasEndMarkerAfter(bytes, layout.scanOffset)) throw Fail("truncated JPEG file");
    return {{layout.width, layout.height}, layout.progressive};
}

std::unique_ptr<PictureRowDecoder> DecodeJpegRows(std::string_view bytes, int reduction, int firstColumn,
                                                  int columns) {
    MemoryStreamBuffer buffer(bytes);
    std::istream in(&buffer);
    return std::make_unique<JpegRowDecoder>(bytes, SegmentWalker(in).Walk(false), reduction, firstColumn, columns);
}

void DecodeJpeg(std::string_view bytes, Bitmap32& into) {
    const JpegFacts facts = CheckJpeg(bytes);
    const auto rows = DecodeJpegRows(bytes, 1, 0, 0);
    AllocatePicture(into, facts.size.width, facts.size.height);
    std::vector<Color32*> lines(std::size_t(facts.size.height));
    for (int y = 0; y < facts.size.height; ++y) lines[std::size_t(y)] = into.ScanLine(y);
    rows->Read(lines.data(), facts.size.height);
}

}  // namespace lmv::detail
