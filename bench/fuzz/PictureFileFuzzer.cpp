// libFuzzer harness of the picture files as the programs read them: every
// input is written to a file named .jpg and to one named .bmp, which are
// opened, checked and decoded every way the programs decode (the JPEG file
// read a piece at a time, reduced in the decoder, cut to a few columns).
// A PictureLoadError is the expected answer to bad bytes; anything else (a
// crash, a sanitizer report, a broken decoding, a time-out) is a finding.
#include <fcntl.h>
#include <unistd.h>

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "PictureFileReadings.h"
#include "platform/PictureLoader.h"

namespace {

std::filesystem::path g_folder;

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        if (wrote <= 0) std::abort();
        done += std::size_t(wrote);
    }
    ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(Quiet);
    // A folder of this process's own (bench/fuzz.sh points TMPDIR into the build).
    std::string folder = (std::filesystem::temp_directory_path() / "picture-files-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    g_folder = folder;
    std::atexit(RemoveFolder);
    return 0;
}

// The loader keeps the limit the programs run with, so that a small file that
// claims a large picture meets every check of its size; only pictures this
// small are decoded whole, so that such a claim cannot slow the run.
constexpr std::uint64_t kDecodedPixels = 1u << 22;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* name : {"input.jpg", "input.bmp"}) {
        const std::filesystem::path path = g_folder / name;
        WriteFile(path, data, size);
        lmv::test::ReadPictureFileEveryWay(path, kDecodedPixels);
    }
    return 0;
}
