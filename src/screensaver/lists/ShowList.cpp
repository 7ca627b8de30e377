#include "screensaver/lists/ShowList.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "platform/IniFile.h"
#include "platform/ParallelFor.h"
#include "platform/PhysicalMemory.h"
#include "platform/PictureLoader.h"
#include "platform/RegularFiles.h"
#include "platform/TextFiles.h"
#include "screensaver/lists/FolderListings.h"
#include "screensaver/lists/ListFiles.h"
#include "screensaver/lists/ListShowOptions.h"
#include "screensaver/settings/PictureParameters.h"
#include "shared/FolderNameConv.h"
#include "shared/ListedPicture.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;
using S = TScreenSaverSettings;

struct TFoundPicture {
    std::string path;     // empty when the show cannot read it
    bool exists = false;  // a file of a picture type is there, readable or not
    std::string parameterFile;  // of a simplified list's picture, when there is one
};

// The path itself, else the same file name in the list's folder, when that
// is a picture the show can read (of a picture type, passing every check
// made before decoding).
// Whether a file is there comes from the listing of its folder; only a
// file that is there gets its header read.
TFoundPicture FoundPicture(const std::string& path, const fs::path& listFolder, TFolderListings& listings) {
    std::string readable = FindListedPicture(path, listFolder, [&](const std::string& place) {
        return listings.IsRegularFile(place) && PicturePasses(place, TPictureCheck::Readable);
    });
    if (!readable.empty()) return {std::move(readable), true};
    const bool exists = !FindListedPicture(path, listFolder, [&](const std::string& place) {
                             return IsLoadablePictureExtension(place) && listings.IsRegularFile(place);
                         }).empty();
    return {std::string(), exists};
}

// Pictures looked for at once: their header reads are most of a long
// list's time, and the pulse comes between batches. What a batch holds
// meanwhile (its paths, read and found) adds to the list's peak.
constexpr std::size_t kBatchSize = 2048;

// FoundPicture for each listed path of a batch, with its parameter file,
// in the batch's order, on several threads.
std::vector<TFoundPicture> FoundPicturesWithParameters(const std::vector<std::string>& batch,
                                                       const fs::path& listFolder, TFolderListings& listings) {
    std::vector<TFoundPicture> found(batch.size());
    ParallelFor(int(batch.size()), 16, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            found[i] = FoundPicture(batch[i], listFolder, listings);
            if (found[i].path.empty()) continue;
            // Only a file the listing has is read: most pictures of a long list have none.
            std::string parameterFile = listings.ParameterFileName(found[i].path);
            if (listings.IsRegularFile(parameterFile)) found[i].parameterFile = std::move(parameterFile);
        }
    });
    return found;
}

bool GoingOn(const TShowListPulse& goOn, TShowListRead& read) {
    if (!goOn || goOn()) return true;
    read.stopped = true;
    return false;
}

void ReadShowOrder(IniFile& ini, TShowOrder& order) {
    const int random = ini.ReadInteger(kShowSection, "Random", -1);
    const int loop = ini.ReadInteger(kShowSection, "LoopShow", -1);
    if (random == 1 || random == 2) {
        order = {true, random == 1, random == 2};
    } else if (random == 0) {
        if (loop == 0 || loop == 1) order = {loop == 1, false, false};
        else order.random = order.sequentialRandom = false;
    } else if (loop == 0) {
        order.loop = order.random || order.sequentialRandom;
    } else if (loop == 1) {
        order.loop = true;
    }
}

void ReadShowOptions(IniFile& ini, S& settings, TShowOrder& order) {
    ApplyListShowOptions(ReadListShowOptions(ini), settings);
    ReadShowOrder(ini, order);
    const int backAndForth = ini.ReadInteger(kShowSection, "BackAndForthForNon360", -1);
    if (backAndForth == 0 || backAndForth == 1) settings.BackAndForthForNon360 = backAndForth == 1;
    settings.ShowEndsNon360AtEnd = backAndForth == 0;
}

// Entry by entry from the text: a long list is never held parsed whole.
// Each batch of entries is parsed and its pictures looked for on several
// threads; the pulse comes after each entry, in the list's order.
TShowListRead ReadFullList(TListFileText& list, const fs::path& listFolder, S& settings, TShowOrder& order,
                           const TShowListPulse& goOn) {
    TShowListRead read;
    ReadShowOptions(list.head, settings, order);
    read.namedCount = list.entryCount;
    TFolderListings listings;
    const TKnownFolders folders;
    const std::vector<std::size_t> places = ListEntryPlaces(list);
    bool going = true;
    for (std::size_t first = 0; first < places.size() && going; first += kBatchSize) {
        std::vector<TImageListEntry> batch(std::min(kBatchSize, places.size() - first));
        ParallelFor(int(batch.size()), 16, [&](int begin, int end) {
            for (int i = begin; i < end; ++i) {
                batch[i] = ListEntryAt(list, places[first + std::size_t(i)], folders);
                batch[i].Filename = FoundPicture(batch[i].Filename, listFolder, listings).path;
            }
        });
        for (std::size_t i = 0; i < batch.size() && going; ++i) {
            if (!batch[i].Filename.empty()) read.list.push_back(std::move(batch[i]));
            going = GoingOn(goOn, read);
        }
    }
    return read;
}

// Every character of blank or control kind off both ends.
std::string Trimmed(std::string_view line) {
    const auto keep = [](unsigned char c) { return c > ' '; };
    const auto first = std::find_if(line.begin(), line.end(), keep);
    const auto last = std::find_if(line.rbegin(), line.rend(), keep).base();
    return first < last ? std::string(first, last) : std::string();
}

// A picture of a simplified list takes the values of the pictures before it,
// updated by its own parameter file.
void TakeSimplifiedPicture(const TFoundPicture& found, TPictureValues& working, TShowListRead& read) {
    if (found.exists) ++read.namedCount;
    if (found.path.empty()) return;
    if (!found.parameterFile.empty()) UpdateFromParameterFileNamed(found.parameterFile, working);
    TImageListEntry entry = EntryFromPictureValues(working);
    ApplyDefaultAspectRatio(entry.AspectRatioNumerator, entry.AspectRatioDenominator);
    entry.Filename = found.path;
    entry.ImageNumber = std::int32_t(read.list.size()) + 1;
    entry.ScreenHeight = 0;
    entry.PositionInImage = 0;
    read.list.push_back(std::move(entry));
}

// The text in pieces of whole lines, so that each piece can be freed once
// its lines are taken: a long list's text is not held while its entries,
// which take more, are built. A freed piece is left in the heap until the
// entries fill it, so pieces are small.
std::vector<std::string> LinePieces(std::string text) {
    constexpr std::size_t kPieceBytes = 1u << 18;
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', std::min(start + kPieceBytes, text.size()));
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        pieces.emplace_back(text, start, next - start);
        start = next;
    }
    std::string().swap(text);
    return pieces;
}

// Room for an entry per line, up front: grown by doubling, the entries'
// vector would leave its old buffers as holes in the heap, which stay
// resident. A line naming no picture takes no entry, so the room is bounded
// by the file's size (a list of shorter lines grows it as before); room
// never filled is address space only.
std::size_t EntriesRoom(const std::string& text) {
    constexpr std::size_t kShortestLine = 16;
    const auto lines = std::size_t(std::count(text.begin(), text.end(), '\n')) + 1;
    return std::min(lines, text.size() / kShortestLine + 1);
}

TShowListRead ReadSimplifiedList(std::string text, const fs::path& listFolder, const S& settings,
                                 const TShowListPulse& goOn) {
    TShowListRead read;
    read.list.reserve(EntriesRoom(text));
    TPictureValues working = ViewerDefaultPictureValues(settings);
    TFolderListings listings;
    std::vector<std::string> batch;
    bool going = true;
    const auto take = [&] {
        const auto found = FoundPicturesWithParameters(batch, listFolder, listings);
        for (std::size_t i = 0; i < found.size() && (going = GoingOn(goOn, read)); ++i) {
            TakeSimplifiedPicture(found[i], working, read);
        }
        batch.clear();
    };
    for (std::string& piece : LinePieces(std::move(text))) {
        for (std::size_t start = 0; going && start < piece.size();) {
            const std::size_t end = std::min(piece.find('\n', start), piece.size());
            const std::string line = Trimmed(std::string_view(piece).substr(start, end - start));
            start = end + 1;
            if (line.empty()) continue;
            batch.push_back(ExpandFolderName(line));
            if (batch.size() == kBatchSize) take();
        }
        std::string().swap(piece);
    }
    if (going) take();
    return read;
}

}  // namespace

TShowListRead ReadShowList(const std::string& path, S& settings, TShowOrder& order, const TShowListPulse& goOn) {
    const fs::path listFolder = fs::path(path).parent_path();
    TShowListRead read;
    if (!IsRegularFile(path)) {
        read.failed = true;
        return read;
    }
    auto text = ReadTextFile(path, ShowListByteLimit(PhysicalMemoryBytes()));
    if (!text) {
        read.failed = true;
        return read;
    }
    TListFileText list = SplitListFileText(*text);
    if (list.head.ValueExists("General", "NumberOfImages")) read = ReadFullList(list, listFolder, settings, order, goOn);
    else read = ReadSimplifiedList(std::move(*text), listFolder, settings, goOn);
    if (!read.list.empty()) read.list.front().Current = true;
    return read;
}

std::size_t ShowListByteLimit(std::optional<std::uint64_t> physicalMemory) {
    constexpr std::uint64_t kAnyTextFile = 64u << 20;
    const std::uint64_t share = physicalMemory ? *physicalMemory / 8 : 0;
    return std::size_t(std::max(kAnyTextFile, share));
}

void ShuffleImageList(TImageList& list, std::mt19937& random) {
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        std::uniform_int_distribution<std::size_t> pick(i, list.size() - 1);
        std::swap(list[i], list[pick(random)]);
    }
}

}  // namespace lmv
