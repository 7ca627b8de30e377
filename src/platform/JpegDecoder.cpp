// JPEG files through libjpeg-turbo, decoded straight into the bitmap's memory.
//
// Damaged data: libjpeg reports it as a warning and would go on to fill the
// picture (grey below a truncation), so the first warning that can damage
// pixels stops the decoding and fails the load. Only the warnings that leave
// every pixel intact (junk between segments, an odd JFIF version, a broken
// colour profile) are let through. Each warning is judged by its code: the
// TurboJPEG wrapper tells only the first warning of a file, which let a
// harmless one hide real damage. A truncated file is also caught before any
// allocation: its image data is not followed by an end marker. A file is read
// a piece at a time as the decoder goes (several decoders may read one file).
#include <cerrno>
#include <csetjmp>
#include <cstdio>

#include <unistd.h>

#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/JpegDecoder.h"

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
                // The decoder refuses a second one; the first tells the size.
                if (frameSeen) throw Fail("JPEG file with two frame headers");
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

// Bytes [offset, offset + count) of the file, fewer at its end; -1 on an error.
long ReadAt(int fd, void* into, std::size_t count, std::uint64_t offset) {
    for (;;) {
        const ssize_t got = ::pread(fd, into, count, off_t(offset));
        if (got >= 0 || errno != EINTR) return long(got);
    }
}

// The file from its start, read a piece at a time (for the segment headers).
class FileStreamBuffer : public std::streambuf {
public:
    explicit FileStreamBuffer(int fd) : fd_(fd) {}

protected:
    int_type underflow() override {
        const long got = ReadAt(fd_, piece_, sizeof piece_, offset_);
        if (got <= 0) return traits_type::eof();
        offset_ += std::uint64_t(got);
        setg(piece_, piece_, piece_ + got);
        return traits_type::to_int_type(piece_[0]);
    }

private:
    int fd_;
    std::uint64_t offset_ = 0;
    char piece_[16384];
};

// No marker but the end marker may follow scan data (0xFF inside it is
// stuffed as FF 00, restart markers are D0-D7), so an FF D9 after the first
// scan header is the end of the picture. The last FF D9 of the file is then
// after it too: the search runs from the end, where it is found at once.
bool HasEndMarkerAfter(const JpegInput& input, std::uint64_t from) {
    if (input.fd < 0) {
        const std::string_view bytes = input.bytes;
        for (std::size_t at = bytes.size(); at >= from + 2 && at >= 2; --at)
            if (std::uint8_t(bytes[at - 2]) == 0xFF && std::uint8_t(bytes[at - 1]) == 0xD9) return true;
        return false;
    }
    constexpr std::size_t kPiece = 65536;
    std::vector<std::uint8_t> piece(kPiece + 1);
    std::uint64_t end = input.size;
    int after = -1;  // the byte that followed the piece read before, -1 at the file's end
    while (end > from) {
        const std::uint64_t begin = end - std::min<std::uint64_t>(kPiece, end - from);
        const std::size_t count = std::size_t(end - begin);
        if (ReadAt(input.fd, piece.data(), count, begin) != long(count)) return false;
        if (after >= 0) piece[count] = std::uint8_t(after);
        const std::size_t length = count + (after >= 0 ? 1 : 0);
        for (std::size_t at = length; at >= 2; --at)
            if (piece[at - 2] == 0xFF && piece[at - 1] == 0xD9) return true;
        after = piece[0];
        end = begin;
    }
    return false;
}

// A libjpeg source that reads the open file at its own offset, a piece at a
// time, so that only the piece in hand is held; its end is told as the
// memory source tells it (a warning, then an end marker).
struct FileSource {
    jpeg_source_mgr manager;  // first: libjpeg hands back a pointer to it
    int fd;
    std::uint64_t offset = 0;
    JOCTET piece[65536];

    static void Start(j_decompress_ptr) {}
    static boolean Fill(j_decompress_ptr info) {
        auto* source = reinterpret_cast<FileSource*>(info->src);
        const long got = ReadAt(source->fd, source->piece, sizeof source->piece, source->offset);
        if (got <= 0) {
            WARNMS(info, JWRN_JPEG_EOF);
            source->piece[0] = 0xFF;
            source->piece[1] = JPEG_EOI;
            source->manager.next_input_byte = source->piece;
            source->manager.bytes_in_buffer = 2;
            return TRUE;
        }
        source->offset += std::uint64_t(got);
        source->manager.next_input_byte = source->piece;
        source->manager.bytes_in_buffer = std::size_t(got);
        return TRUE;
    }
    static void Skip(j_decompress_ptr info, long count) {
        auto* source = reinterpret_cast<FileSource*>(info->src);
        if (count <= 0) return;
        if (std::size_t(count) <= source->manager.bytes_in_buffer) {
            source->manager.next_input_byte += count;
            source->manager.bytes_in_buffer -= std::size_t(count);
            return;
        }
        source->offset += std::uint64_t(count) - source->manager.bytes_in_buffer;
        source->manager.bytes_in_buffer = 0;
    }
    static void Stop(j_decompress_ptr) {}

    explicit FileSource(int file) : fd(file) {
        manager.init_source = &Start;
        manager.fill_input_buffer = &Fill;
        manager.skip_input_data = &Skip;
        manager.resync_to_restart = &jpeg_resync_to_restart;
        manager.term_source = &Stop;
        manager.next_input_byte = nullptr;
        manager.bytes_in_buffer = 0;
    }
};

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
    explicit JpegReader(const JpegInput& input) : input_(input) {
        if (input.fd >= 0) fileSource_ = std::make_unique<FileSource>(input.fd);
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
                if (fileSource_)
                    info_.src = &fileSource_->manager;
                else
                    jpeg_mem_src(&info_, reinterpret_cast<const unsigned char*>(input_.bytes.data()), input_.bytes.size());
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

    JpegInput input_;
    std::unique_ptr<FileSource> fileSource_;
    ErrorState errors_{};
    jpeg_progress_mgr progress_{};
    jpeg_decompress_struct info_{};
    bool created_ = false;
    int firstColumn_ = 0;
};

class JpegRowDecoder final : public PictureRowDecoder {
public:
    JpegRowDecoder(const JpegInput& input, const JpegLayout& layout, int reduction, int firstColumn, int columns)
        : reader_(input) {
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

// The segment headers from the file's start, wherever its bytes are.
JpegLayout WalkSegments(const JpegInput& input, bool untilScan) {
    if (input.fd >= 0) {
        FileStreamBuffer buffer(input.fd);
        std::istream in(&buffer);
        return SegmentWalker(in).Walk(untilScan);
    }
    MemoryStreamBuffer buffer(input.bytes);
    std::istream in(&buffer);
    return SegmentWalker(in).Walk(untilScan);
}

JpegFacts CheckJpeg(const JpegInput& input) {
    const JpegLayout layout = WalkSegments(input, true);
    if (layout.width == 0 || layout.height == 0) throw Fail("JPEG picture without pixels");
    // A progressive picture keeps all its coefficients (2 bytes each) until the last scan.
    const int components = std::clamp(layout.components, 1, 4);
    CheckPictureBudget(std::uint64_t(layout.width), std::uint64_t(layout.height),
                       4 + (layout.progressive ? 2 * std::uint64_t(components) : 0));
    if (!HasEndMarkerAfter(input, layout.scanOffset)) throw Fail("truncated JPEG file");
    return {{layout.width, layout.height}, layout.progressive};
}

std::unique_ptr<PictureRowDecoder> DecodeJpegRows(const JpegInput& input, int reduction, int firstColumn,
                                                  int columns) {
    return std::make_unique<JpegRowDecoder>(input, WalkSegments(input, false), reduction, firstColumn, columns);
}

void DecodeJpeg(const JpegInput& input, Bitmap32& into) {
    const JpegFacts facts = CheckJpeg(input);
    const auto rows = DecodeJpegRows(input, 1, 0, 0);
    AllocatePicture(into, facts.size.width, facts.size.height);
    std::vector<Color32*> lines(std::size_t(facts.size.height));
    for (int y = 0; y < facts.size.height; ++y) lines[std::size_t(y)] = into.ScanLine(y);
    rows->Read(lines.data(), facts.size.height);
}

}  // namespace lmv::detail
