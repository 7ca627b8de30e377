/*
 * Builds matching test data for the updater and controls the conditions its writes run under. One
 * record can be turned into a parameter file that already agrees with it and into a section of the
 * site's reply, so a test can compare both sides. BatchGate counts the batches passing through its
 * replacer and holds the first, with all its state under one mutex. PrivateFileSystem mounts a
 * small tmpfs whose free space a test can set.
 */
#include "UpdaterTestSupport.h"

#include <algorithm>
#include <chrono>

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace lmv::test {

TPanoramaInfoRecord SampleRecord(const std::string& fileName) {
    TPanoramaInfoRecord record;
    record.FileName = fileName;
    record.DescriptionE = "Lake at dawn%(Valais, Switzerland)";
    record.DescriptionF = "Lac à l'aube%(Valais, Suisse)";
    record.AuthorName = "A. Walker";
    record.WebSite = "https://walker.example";
    record.ShowMap = true;
    record.Latitude = "46.25";
    record.Longitude = "7.5";
    record.MapType = 2;
    record.ZoomLevel = 11;
    record.Marker = false;
    return record;
}

std::string UpToDateParameterText(const TPanoramaInfoRecord& r) {
    return "[Misc]\nImageWidth=600\nScrollTimer=20\n\n"
           "[Author]\nPictureDescriptionE=" + r.DescriptionE + "\nPictureDescriptionF=" + r.DescriptionF +
           "\nName=" + r.AuthorName + "\nE-mail=" + r.EMail + "\nWebSite=" + r.WebSite +
           "\n\n[Map]\nShow=" + (r.ShowMap ? "1" : "0") + "\nLatitude=" + r.Latitude + "\nLongitude=" + r.Longitude +
           "\nType=" + std::to_string(r.MapType) + "\nZoomLevel=" + std::to_string(r.ZoomLevel) +
           "\nMarker=" + (r.Marker ? "1" : "0") + "\n";
}

std::string ReplySection(int n, const TPanoramaInfoRecord& r) {
    // "P10000_jpg.lmv" becomes "P10000_jpg". The name must end in a four-character extension, as
    // whatever stands there is cut off.
    std::string picture = r.FileName.substr(0, r.FileName.size() - 4);  // without ".lmv"
    return "[" + std::to_string(n) + "]\nPN=" + picture + "\nDE=" + r.DescriptionE + "\nDF=" + r.DescriptionF +
           "\nN=" + r.AuthorName + "\nW=" + r.WebSite + "\nS=" + (r.ShowMap ? "1" : "0") + "\nLt=" + r.Latitude +
           "\nLg=" + r.Longitude + "\nT=" + std::to_string(r.MapType) + "\nZ=" + std::to_string(r.ZoomLevel) +
           "\nM=" + (r.Marker ? "1" : "0") + "\n";
}

std::string Reply(const std::vector<TPanoramaInfoRecord>& records) {
    std::string reply = "[General]\nTotalPanoramas=" + std::to_string(records.size()) + "\n";
    // Sections count from 1: two records give TotalPanoramas=2 with [1] and [2].
    for (std::size_t i = 0; i < records.size(); ++i) reply += ReplySection(int(i + 1), records[i]);
    return reply;
}

TReplaceBatch BatchGate::Replacer() {
    return [this](AtomicFileBatch& files, const std::atomic<bool>& stop) { return Replace(files, stop); };
}

void BatchGate::Release() {
    {
        // Set under the mutex, so the held batch cannot test the flag, miss the change and then
        // start waiting.
        const std::lock_guard lock(mutex_);
        release_ = true;
    }
    released_.notify_all();
}

int BatchGate::Batches() const {
    const std::lock_guard lock(mutex_);
    return batches_;
}

int BatchGate::MostAtOnce() const {
    const std::lock_guard lock(mutex_);
    return mostAtOnce_;
}

bool BatchGate::StoppedWhileHeld() const {
    const std::lock_guard lock(mutex_);
    return stoppedWhileHeld_;
}

std::vector<ReplaceOutcome> BatchGate::Replace(AtomicFileBatch& files, const std::atomic<bool>& stop) {
    std::unique_lock lock(mutex_);
    // Only the call that finds the count at 0 is held; later ones skip the loop.
    const bool first = batches_++ == 0;
    mostAtOnce_ = std::max(mostAtOnce_, ++running_);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (first && !release_ && !stop && std::chrono::steady_clock::now() < end) {
        // Setting stop does not notify this condition variable, so the wait is cut into 100 ms
        // pieces to see it soon.
        released_.wait_for(lock, std::chrono::milliseconds(100));
        // Called with mutex_ locked: the callback must not call Release or the counters of this
        // gate, which lock the same mutex.
        if (whileHeld_ && !release_ && !stop) whileHeld_();
    }
    if (first) stoppedWhileHeld_ = stop;
    // The commit runs unlocked, so that a second batch could enter and raise running_ to 2. With
    // the lock kept, MostAtOnce could never show an overlap.
    lock.unlock();
    std::vector<ReplaceOutcome> outcomes = files.CommitUnlessStopped(stop);
    lock.lock();
    --running_;
    return outcomes;
}

// The order matters: the thread first gets its own mount namespace, then all mounts in it are made
// private, and only then is the tmpfs mounted, so that it does not spread to the rest of the
// system. The first step that fails ends the chain and leaves mounted_ false. The folder must
// exist.
PrivateFileSystem::PrivateFileSystem(std::filesystem::path folder) : folder_(std::move(folder)) {
    // The mount namespace of this thread, and of the threads it starts from now on.
    mounted_ = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64m,mode=0755") == 0;
}

PrivateFileSystem::~PrivateFileSystem() {
    // Detaches the mount at once, even while files on it are still open.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

std::uintmax_t PrivateFileSystem::Used() const {
    struct statvfs info {};
    if (::statvfs(folder_.c_str(), &info) != 0) return 0;
    // Blocks are counted in units of f_frsize: 10 used blocks of 4096 bytes give 40960.
    return std::uintmax_t(info.f_blocks - info.f_bfree) * info.f_frsize;
}

bool PrivateFileSystem::LeaveFree(std::uintmax_t bytes) {
    // With 8192 bytes in use and 4096 to leave free, the size becomes 12288. The mount flags are
    // given again because a remount replaces them.
    const std::string size = "size=" + std::to_string(Used() + bytes);
    return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV, size.c_str()) == 0;
}

}  // namespace lmv::test
