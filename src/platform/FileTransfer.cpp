/*
 * Copying works on raw POSIX descriptors: CopyBytes fills a temporary from the source, SameBytes
 * then reads both files again through fresh handles, and the rename is the last step.
 * CopyFileVerified runs this chain and removes its temporary when a step fails. MoveFileSafely
 * tries a rename first and falls back on the copy, deleting the source after the copy has
 * succeeded.
 */
#include "platform/FileTransfer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegularFiles.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;
constexpr std::size_t kChunk = 1u << 20;

bool WriteAllBytes(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // A write may take less than asked, so the loop moves on by what was written: 100 bytes
        // with 60 taken leaves 40 for the next round.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// The next chunk; 0 at the end, -1 on failure.
ssize_t ReadChunk(int fd, std::vector<char>& buffer) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        return got;
    }
}

bool CopyBytes(int from, int to) {
    std::vector<char> buffer(kChunk);
    for (;;) {
        const ssize_t got = ReadChunk(from, buffer);
        if (got < 0) return false;
        if (got == 0) return true;
        if (!WriteAllBytes(to, buffer.data(), std::size_t(got))) return false;
    }
}

bool SameBytes(const fs::path& a, const fs::path& b) {
    const FileHandle first = OpenRegularFile(a);
    const FileHandle second = OpenRegularFile(b);
    if (!first || !second) return false;
    std::vector<char> one(kChunk), two(kChunk);
    for (;;) {
        const ssize_t got = ReadChunk(first.get(), one);
        if (got < 0) return false;
        // Read the same count from the other; a short read there means a difference.
        std::size_t have = 0;
        // Reads may return short counts at different places in the two files, so the second is
        // filled up to the first's count before memcmp compares equal lengths.
        while (have < std::size_t(got)) {
            const ssize_t more = ::read(second.get(), two.data() + have, std::size_t(got) - have);
            if (more < 0 && errno == EINTR) continue;
            if (more <= 0) return false;
            have += std::size_t(more);
        }
        if (std::memcmp(one.data(), two.data(), std::size_t(got)) != 0) return false;
        if (got == 0) {
            // The first file has ended; one more byte in the second would mean that it is longer.
            char extra;
            return ::read(second.get(), &extra, 1) == 0;
        }
    }
}

}  // namespace

bool CopyFileVerified(const fs::path& source, const fs::path& target) {
    const FileHandle from = OpenRegularFile(source);
    if (!from) return false;
    const auto replaced = FileToReplace(target);
    if (!replaced) return false;
    const fs::path folder = replaced->has_parent_path() ? replaced->parent_path() : fs::path(".");
    // The name stays in the target's folder because rename cannot cross file systems. mkostemp
    // overwrites the six X in this string, which from then on holds the real name.
    std::string temporary = (folder / ("." + replaced->filename().string() + ".XXXXXX")).string();
    FileHandle to(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!to) return false;
    struct stat sourceStat {};
    // mkostemp creates the file with mode 0600, hence the fchmod to the source's permission bits.
    // Close comes last in the chain, so that an error reported at closing also counts as a failed
    // copy.
    const bool copied = ::fstat(from.get(), &sourceStat) == 0 && CopyBytes(from.get(), to.get()) &&
                        ::fchmod(to.get(), sourceStat.st_mode & 0777) == 0 && ::fsync(to.get()) == 0 && to.Close();
    if (!copied || !SameBytes(source, temporary) || ::rename(temporary.c_str(), replaced->c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool MoveFileSafely(const fs::path& source, const fs::path& target) {
    if (!IsRegularFile(source)) return false;
    const auto replaced = FileToReplace(target);
    if (!replaced) return false;
    if (::rename(source.c_str(), replaced->c_str()) == 0) return true;
    // errno still belongs to the rename here; a call put in between could overwrite it.
    if (errno != EXDEV) return false;
    return CopyFileVerified(source, *replaced) && ::unlink(source.c_str()) == 0;
}

}  // namespace lmv
