/*
 * Fetches the site's panorama records into memory and manages a copy of the raw reply on disk. The
 * fetch writes no file itself: the caller passes the reply text on to the copy function. Writing
 * and deleting both take the path from DebugReplyFile, and both do nothing when it is empty.
 */
#include "updater/PanoramaSource.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "platform/SpecialFolders.h"
#include "shared/ProductSiteClient.h"
#include "shared/ProductSiteReplies.h"

namespace lmv {

TWebRecords FetchWebRecords(const ProductSiteSettings& site, const WebConnection& connection, bool french,
                            HttpCancellation* cancellation) {
    TWebRecords result;
    HttpResult reply = RequestPanoramasInfo(site, connection, french ? 1 : 0, cancellation);
    if (!reply.ok) {
        result.cancelled = reply.failure == HttpFailure::Cancelled;
        result.failed = !result.cancelled;
        return result;
    }
    // The body is moved first and parsed from its new place, as reply.body can no longer be relied
    // on after the move.
    result.reply = std::move(reply.body);
    for (const PanoramaInfoRecord& record : ParsePanoramasInfo(result.reply))
        result.records.push_back(RecordFromReply(record));
    return result;
}

std::filesystem::path DebugReplyFile() {
    const std::filesystem::path folder = RuntimeFolder();
    // An empty folder stays empty, as appending the name would give a path relative to the current
    // directory.
    return folder.empty() ? folder : folder / "LmvInfo-data.txt";
}

bool WriteDebugReplyCopy(const std::string& reply) {
    const std::filesystem::path file = DebugReplyFile();
    if (file.empty()) return false;
    ::unlink(file.c_str());
    // O_EXCL fails on an existing name, so the old copy has to be unlinked first.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = true;
    for (std::size_t done = 0; written && done < reply.size();) {
        const ssize_t count = ::write(fd, reply.data() + done, reply.size() - done);
        if (count < 0 && errno == EINTR) continue;
        // A write may take only part of the text, and the loop goes on from done. A count of 0 is
        // a failure, or the loop might never end.
        written = count > 0;
        if (written) done += std::size_t(count);
    }
    // The close comes first in the condition so that the descriptor is released even after a
    // failed write.
    written = ::close(fd) == 0 && written;
    if (!written) ::unlink(file.c_str());
    return written;
}

void DeleteDebugReplyCopy() {
    const std::filesystem::path file = DebugReplyFile();
    if (!file.empty()) ::unlink(file.c_str());
}

}  // namespace lmv
