// Writes the demo panoramas into the user's product folder.
//   lmvdemo [--force] [--folder DIR]
// Only missing pictures are written unless --force is given.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "DemoPanorama.h"
#include "platform/JpegEncoder.h"
#include "platform/SpecialFolders.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: lmvdemo [--force] [--folder DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool force = false;
    std::filesystem::path folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--force") == 0)
            force = true;
        else if (std::strcmp(argv[i], "--folder") == 0 && i + 1 < argc)
            folder = argv[++i];
        else
            return Usage();
    }
    if (folder.empty()) folder = lmv::DocumentsFolder() / "Lumivista";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "lmvdemo: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const auto& picture : lmv::demo::DemoPictures()) {
        const std::filesystem::path path = folder / picture.fileName;
        if (!force && std::filesystem::exists(path)) continue;
        if (lmv::SaveJpeg(lmv::demo::RenderPanorama(picture.recipe), path, 90)) {
            std::printf("wrote %s\n", path.c_str());
        } else {
            std::fprintf(stderr, "lmvdemo: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
