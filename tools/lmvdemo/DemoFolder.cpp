/*
 * Finds the documents folder from the first source that answers and appends the product's folder
 * name: the XDG_DOCUMENTS_DIR variable, then the user-dirs.dirs file, then Documents under HOME.
 * The last two need HOME. The result is not created or checked for existence here.
 */
#include "DemoFolder.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace lmv::demo {
namespace {

std::filesystem::path Environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// The XDG_DOCUMENTS_DIR line of xdg-user-dirs' user-dirs.dirs, with $HOME expanded.
std::filesystem::path FromUserDirs(const std::filesystem::path& home) {
    std::filesystem::path config = Environment("XDG_CONFIG_HOME");
    if (config.empty()) config = home / ".config";
    std::ifstream in(config / "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(in, line)) {
        // An empty line fails the prefix test first, so back() is not called on it.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // "$HOME/Papers" loses its first 5 characters and becomes the home path plus "/Papers". A
        // value that is neither this nor absolute is passed over.
        if (value.rfind("$HOME", 0) == 0) return home.string() + value.substr(5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

}  // namespace

std::filesystem::path DefaultDemoFolder() {
    std::filesystem::path documents = Environment("XDG_DOCUMENTS_DIR");
    const std::filesystem::path home = Environment("HOME");
    if (documents.empty() && !home.empty()) documents = FromUserDirs(home);
    if (documents.empty() && !home.empty()) documents = home / "Documents";
    return documents.empty() ? documents : documents / "Lumivista";
}

}  // namespace lmv::demo
