// Writes the demo panoramas into the user's product folder.
//   lmvdemo [--force] [--folder DIR]
// Only missing pictures are written unless --force is given.
//   lmvdemo --size WIDTHxHEIGHT FILE
// writes one partial-view panorama of that size (benchmarks use large ones).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "DemoPanorama.h"
#include "platform/JpegEncoder.h"
#include "platform/SpecialFolders.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: lmvdemo [--force] [--folder DIR]\n       lmvdemo --size WIDTHxHEIGHT FILE\n");
    return 2;
}

bool WritePanorama(const lmv::demo::PanoramaRecipe& recipe, const std::filesystem::path& path) {
    if (lmv::SaveJpeg(lmv::demo::RenderPanorama(recipe), path, 90)) {
        std::printf("wrote %s\n", path.c_str());
        return true;
    }
    std::fprintf(stderr, "lmvdemo: cannot write %s\n", path.c_str());
    return false;
}

int WriteSizedPanorama(const char* size, const char* file) {
    int width = 0, height = 0;
    char end = 0;
    // The trailing %c catches leftovers: "800x600" converts 2 items, "800x600k" converts 3 and is
    // refused.
    if (std::sscanf(size, "%dx%d%c", &width, &height, &end) != 2 || width < 2 || height < 2 || width > 200000 ||
        height > 200000)
        return Usage();
    // Shape and seed are those of SwissLandscape1.jpg, so 4000x600 paints the same picture.
    return WritePanorama({width, height, false, 1291}, file) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Recognised only as the first argument; anywhere else the loop below answers it with the
    // usage text.
    if (argc >= 2 && std::strcmp(argv[1], "--size") == 0) return argc == 4 ? WriteSizedPanorama(argv[2], argv[3]) : Usage();
    bool force = false;
    std::filesystem::path folder;
    for (int i = 1; i < argc; ++i) {
        // A --folder with nothing after it falls through to the usage text as well.
        if (std::strcmp(argv[i], "--force") == 0)
            force = true;
        else if (std::strcmp(argv[i], "--folder") == 0 && i + 1 < argc)
            folder = argv[++i];
        else
            return Usage();
    }
    if (folder.empty()) folder = lmv::DocumentsFolder() / "Lumivista";
    // With an error_code the call reports failure here instead of throwing. A folder that already
    // exists is no error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "lmvdemo: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const auto& picture : lmv::demo::DemoPictures()) {
        const std::filesystem::path path = folder / picture.fileName;
        // Only the file's presence counts, not its content, so a picture from another recipe also
        // stays until --force.
        if (!force && std::filesystem::exists(path)) continue;
        // One failed picture does not stop the rest; it only turns the exit status into 1.
        if (!WritePanorama(picture.recipe, path)) ++failures;
    }
    return failures ? 1 : 0;
}
