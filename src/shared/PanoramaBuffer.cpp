#include "shared/PanoramaBuffer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/ParallelFor.h"
#include "platform/ResamplePlan.h"
#include "platform/Resamplers.h"
#include "platform/StreamedResample.h"
#include "platform/TaskThread.h"
#include "shared/Is360.h"
#include "shared/SeamLines.h"

namespace lmv {
namespace {

// Rows that the decoder delivers at a time.
constexpr int kBandRows = 64;
// A delivered picture of up to this many pixels is decoded whole before it is
// resampled: a thread of its own would cost more than it gains.
constexpr std::int64_t kDecodedWholePixels = std::int64_t(1) << 20;
// The pixels of arrived rows worth a chunk of their own: fewer are handled on
// the thread that has them rather than handed out.
constexpr int kRowsWorkPerChunk = 1 << 16;
// The longest the calling thread waits for the decoder between two progress calls.
constexpr std::chrono::milliseconds kProgressPeriod{4};

void StopWhenCancelled(const std::atomic<bool>* cancelled) {
    if (cancelled && cancelled->load(std::memory_order_relaxed)) throw PanoramaCancelled();
}

bool IsSmooth(StretchFilterKind filter) {
    return filter == StretchFilterKind::Linear || filter == StretchFilterKind::Cosine ||
           filter == StretchFilterKind::Spline || filter == StretchFilterKind::Lanczos ||
           filter == StretchFilterKind::Mitchell;
}

// The decoder's factor leaves the filter at least this much of the reduction:
// with less, the decoder's own low-pass shows (a filter left with nothing to
// reduce keeps only its blur). From 1.25 on, a noisy picture with detail at
// every scale stays above 42 dB of the full-size decoding for every smooth filter.
constexpr double kLeastFilterReduction = 1.25;

// The largest of 8, 4 and 2 that leaves every output that much reduction on both axes.
int DecoderReduction(const PictureFile& file, const PanoramaRequest& request) {
    if (!request.reduceInDecoder || request.mirror || !file.ReducesInDecoder() || !IsSmooth(request.filter) ||
        (!request.overview.isEmpty() && !IsSmooth(request.overviewFilter)))
        return 1;
    const PictureSize size = file.Size();
    auto reaches = [&](int factor, QSize output) {
        return output.isEmpty() || (output.width() * factor * kLeastFilterReduction <= size.width &&
                                    output.height() * factor * kLeastFilterReduction <= size.height);
    };
    for (const int factor : {8, 4, 2})
        if (reaches(factor, request.scaled) && reaches(factor, request.overview)) return factor;
    return 1;
}

// Where the request draws: the first copy into the buffer, the overview.
struct Outputs {
    TargetRows copyRows;
    TargetRows overviewRows;
};

Outputs PrepareOutputs(const PanoramaRequest& request, PanoramaResult& result) {
    Bitmap32& buffer = *request.buffer;
    Outputs outputs;
    outputs.copyRows = TargetRows{buffer.Bits(), buffer.Width()};
    if (!request.overview.isEmpty()) {
        result.overview.SetSize(request.overview.width(), request.overview.height());
        outputs.overviewRows = TargetRows{result.overview.Bits(), result.overview.Width()};
    }
    return outputs;
}

// The copies after the first one, to the buffer's end (the last one cut there).
void TileCopies(const PanoramaRequest& request) {
    Bitmap32& buffer = *request.buffer;
    const int length = request.vertical ? request.scaled.height() : request.scaled.width();
    const int bufferLength = request.vertical ? buffer.Height() : buffer.Width();
    if (length <= 0) return;
    const QRect first(QPoint(0, 0), request.scaled);
    for (int at = length; at < bufferLength; at += length) {
        if (request.vertical)
            buffer.CopyBlock(0, at, buffer, first);
        else
            buffer.CopyBlock(at, 0, buffer, first);
    }
}

// The whole picture first: bitmap files, and plans that need every row at once.
PanoramaResult LoadWhole(const PictureFile& file, const PanoramaRequest& request) {
    PanoramaResult result;
    Bitmap32 picture;
    file.DecodeWhole(picture);
    StopWhenCancelled(request.cancelled);
    if (request.seamTest) {
        result.is360 = IsPanorama360(picture, request.vertical);
        result.seamTested = true;
    }
    if (!request.overview.isEmpty()) {
        result.overview.SetSize(request.overview.width(), request.overview.height());
        const QRect whole(QPoint(0, 0), request.overview);
        StretchDraw(result.overview, whole, whole, picture, QRect(0, 0, picture.Width(), picture.Height()),
                    request.overviewFilter);
    }
    if (request.mirror) {
        Bitmap32 mirrored;
        BuildMirroredSource(picture, request.vertical, mirrored);
        picture = std::move(mirrored);
    }
    picture.StretchFilter = request.filter;
    request.buffer->Draw(QRect(QPoint(0, 0), request.scaled), QRect(0, 0, picture.Width(), picture.Height()), picture);
    TileCopies(request);
    return result;
}

// The same on a thread of its own, the calling thread reporting progress meanwhile.
PanoramaResult LoadWholeReporting(const PictureFile& file, const PanoramaRequest& request) {
    auto work = std::async(std::launch::async, [&] { return LoadWhole(file, request); });
    while (work.wait_for(kProgressPeriod) != std::future_status::ready) request.progress();
    return work.get();  // rethrows the work's failure
}

// Rows of the picture that the decoder has delivered and the resamplers still
// need, in a ring: arriving row a lives in slot a mod capacity.
class RowRing {
public:
    // Not cleared: the decoder writes every row before it is read.
    RowRing(int width, int capacity)
        : width_(width), capacity_(capacity), pixels_(new Color32[std::size_t(width) * std::size_t(capacity)]) {}
    Color32* Row(int a) { return pixels_.get() + std::size_t(a % capacity_) * std::size_t(width_); }
    int Capacity() const { return capacity_; }

private:
    int width_;
    int capacity_;
    std::unique_ptr<Color32[]> pixels_;
};

// The decoder's thread and the resamplers meet here.
struct Flow {
    std::mutex mutex;
    std::condition_variable changed;
    int decoded = 0;      // rows 0 .. decoded - 1 are in the ring
    int firstNeeded = 0;  // rows below this one may be overwritten
    bool stop = false;    // the resampling side gave up
    bool failed = false;  // the decoder gave up (its thread holds why)
};

PanoramaResult LoadInBands(const PictureFile& file, const PanoramaRequest& request, int reduction,
                           const ResamplePlan& copyPlan, const ResamplePlan* overviewPlan, QSize delivered) {
    PanoramaResult result;
    result.decoderReduction = reduction;
    const PictureSize size = file.Size();
    const bool mirrorColumns = request.mirror && !request.vertical && MirroredLength(delivered.width()) > delivered.width();
    const bool mirrorRows = request.mirror && request.vertical && MirroredLength(delivered.height()) > delivered.height();
    const int rowWidth = mirrorColumns ? MirroredLength(delivered.width()) : delivered.width();
    const int rowCount = delivered.height();

    const Outputs outputs = PrepareOutputs(request, result);
    StreamedResample copy(copyPlan, rowCount, mirrorRows, outputs.copyRows);
    std::unique_ptr<StreamedResample> overview;
    if (overviewPlan) overview = std::make_unique<StreamedResample>(*overviewPlan, rowCount, false, outputs.overviewRows);
    const int span = std::max(copy.Span(), overview ? overview->Span() : 1);
    const bool decodedWhole = std::int64_t(rowWidth) * rowCount <= kDecodedWholePixels;
    RowRing ring(rowWidth, decodedWhole ? std::max(rowCount, span + 2 * kBandRows) : span + 2 * kBandRows);

    SeamLines seam(request.vertical, size);
    std::unique_ptr<SeamLineDecoders> seamDecoders;
    if (request.seamTest && reduction > 1 && request.seamDecoders)
        seamDecoders = std::make_unique<SeamLineDecoders>(file, seam, request.cancelled);
    const bool seamTested = request.seamTest && (reduction == 1 || seamDecoders);

    // Source rows of the copy (through the mirror's fold) and of the overview.
    std::vector<const Color32*> copyTable(std::size_t(mirrorRows ? MirroredLength(rowCount) : rowCount));
    std::vector<const Color32*> pictureTable(static_cast<std::size_t>(rowCount));

    Flow flow;
    const std::unique_ptr<PictureRowDecoder> decoder = file.DecodeRows(reduction);
    // On the calling thread, progress is reported band by band.
    const auto decode = [&](bool onCallingThread) {
        try {
            std::vector<Color32*> rows(kBandRows);
            for (int a = 0; a < rowCount; a += kBandRows) {
                const int count = std::min(kBandRows, rowCount - a);
                {
                    std::unique_lock lock(flow.mutex);
                    flow.changed.wait(lock, [&] { return flow.stop || a + count - flow.firstNeeded <= ring.Capacity(); });
                    if (flow.stop) return;
                }
                for (int i = 0; i < count; ++i) rows[std::size_t(i)] = ring.Row(a + i);
                decoder->Read(rows.data(), count);
                {
                    const std::lock_guard lock(flow.mutex);
                    flow.decoded = a + count;
                }
                flow.changed.notify_all();
                if (onCallingThread && request.progress) request.progress();
            }
        } catch (...) {
            {
                const std::lock_guard lock(flow.mutex);
                flow.failed = true;
            }
            flow.changed.notify_all();
            throw;
        }
    };
    std::optional<TaskThread> decoding;
    if (decodedWhole)
        decode(true);
    else
        decoding.emplace([&] { decode(false); });
    // However the resampling ends, the decoder stops and every thread is joined.
    struct StopDecoder {
        Flow& flow;
        ~StopDecoder() {
            {
                const std::lock_guard lock(flow.mutex);
                flow.stop = true;
            }
            flow.changed.notify_all();
        }
    } stopDecoder{flow};

    for (int processed = 0; processed < rowCount;) {
        StopWhenCancelled(request.cancelled);
        int arrived;
        {
            std::unique_lock lock(flow.mutex);
            const auto ready = [&] { return flow.failed || flow.decoded > processed; };
            if (request.progress) {
                while (!flow.changed.wait_for(lock, kProgressPeriod, ready)) {
                    lock.unlock();
                    request.progress();
                    lock.lock();
                }
            } else {
                flow.changed.wait(lock, ready);
            }
            if (flow.failed) break;
            arrived = flow.decoded;
        }
        ParallelFor(arrived - processed, std::max(16, kRowsWorkPerChunk / rowWidth), [&](int begin, int end) {
            for (int a = processed + begin; a < processed + end; ++a) {
                Color32* row = ring.Row(a);
                if (mirrorColumns)
                    for (int k = 0; delivered.width() + k < rowWidth; ++k) row[delivered.width() + k] = row[delivered.width() - 2 - k];
                if (request.seamTest && reduction == 1) seam.Take(a, row);
                pictureTable[std::size_t(a)] = row;
                copyTable[std::size_t(a)] = row;
                if (mirrorRows && a > 0 && a < rowCount - 1) copyTable[std::size_t(2 * rowCount - 2 - a)] = row;
            }
        });
        copy.Advance(arrived, SourceRows{nullptr, 0, copyTable.data()});
        if (overview) overview->Advance(arrived, SourceRows{nullptr, 0, pictureTable.data()});
        processed = arrived;
        {
            const std::lock_guard lock(flow.mutex);
            flow.firstNeeded = std::min(copy.FirstRowNeeded(), overview ? overview->FirstRowNeeded() : rowCount);
        }
        flow.changed.notify_all();
        if (request.progress) request.progress();
    }
    if (decoding) decoding->Join();  // rethrows the decoder's failure
    if (seamDecoders) seamDecoders->Join();
    StopWhenCancelled(request.cancelled);
    if (seamTested) {
        result.is360 = seam.Is360();
        result.seamTested = true;
    }
    TileCopies(request);
    return result;
}

}  // namespace

PanoramaResult LoadPanoramaBuffer(const PictureFile& file, const PanoramaRequest& request) {
    const PictureSize size = file.Size();
    const int reduction = DecoderReduction(file, request);
    const QSize delivered((size.width + reduction - 1) / reduction, (size.height + reduction - 1) / reduction);
    // The decoder's reduced rows keep the picture's grid: their extent is the picture's over the factor.
    const QSizeF extent(double(size.width) / reduction, double(size.height) / reduction);
    QSize source = delivered;
    if (request.mirror) {
        if (request.vertical)
            source.setHeight(MirroredLength(source.height()));
        else
            source.setWidth(MirroredLength(source.width()));
    }
    const QRect firstCopy =
        QRect(QPoint(0, 0), request.scaled).intersected(QRect(0, 0, request.buffer->Width(), request.buffer->Height()));
    // A copy of the picture's own size is its pixels, whatever the filter (as a stretched draw between equal sizes).
    const StretchFilterKind copyFilter = source == request.scaled ? StretchFilterKind::Nearest : request.filter;
    const ResamplePlan copyPlan(copyFilter, source, request.scaled, firstCopy, reduction > 1 ? extent : QSizeF(source));
    std::unique_ptr<ResamplePlan> overviewPlan;
    if (!request.overview.isEmpty())
        overviewPlan = std::make_unique<ResamplePlan>(request.overviewFilter, delivered, request.overview,
                                                      QRect(QPoint(0, 0), request.overview), extent);
    if (!file.DecodesInRows() || copyPlan.NeedsWholeSource() || (overviewPlan && overviewPlan->NeedsWholeSource()))
        return request.progress ? LoadWholeReporting(file, request) : LoadWhole(file, request);
    return LoadInBands(file, request, reduction, copyPlan, overviewPlan.get(), delivered);
}

Bitmap32 LoadScaledPicture(const PictureFile& file, QSize size, StretchFilterKind filter,
                           const std::atomic<bool>* cancelled) {
    Bitmap32 picture(size.width(), size.height());
    PanoramaRequest request;
    request.filter = filter;
    request.scaled = size;
    request.buffer = &picture;
    request.seamTest = false;
    request.cancelled = cancelled;
    LoadPanoramaBuffer(file, request);
    return picture;
}

std::unique_ptr<SeamLines> DecodeSeamLines(const PictureFile& file, bool vertical, const std::atomic<bool>* cancelled) {
    auto lines = std::make_unique<SeamLines>(vertical, file.Size());
    SeamLineDecoders(file, *lines, cancelled).Join();
    StopWhenCancelled(cancelled);
    return lines;
}

void BuildMirroredSource(const Bitmap32& picture, bool vertical, Bitmap32& into) {
    const int w = picture.Width(), h = picture.Height();
    if (vertical) {
        const int mirroredHeight = MirroredLength(h);
        into.SetSize(w, mirroredHeight);
        const std::size_t rowBytes = std::size_t(w) * sizeof(Color32);
        for (int y = 0; y < h; ++y) std::memcpy(into.ScanLine(y), picture.ScanLine(y), rowBytes);
        for (int k = 0; h + k < mirroredHeight; ++k) std::memcpy(into.ScanLine(h + k), picture.ScanLine(h - 2 - k), rowBytes);
    } else {
        const int mirroredWidth = MirroredLength(w);
        into.SetSize(mirroredWidth, h);
        for (int y = 0; y < h; ++y) {
            const Color32* src = picture.ScanLine(y);
            Color32* dst = into.ScanLine(y);
            std::memcpy(dst, src, std::size_t(w) * sizeof(Color32));
            for (int k = 0; w + k < mirroredWidth; ++k) dst[w + k] = src[w - 2 - k];
        }
    }
    into.StretchFilter = picture.StretchFilter;
}

}  // namespace lmv
