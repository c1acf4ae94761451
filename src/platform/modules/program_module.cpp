/*
 * Resolves a symbol through a process-wide table of module handles: a name's first request tries
 * the candidate folders in order, and later ones reuse the stored result.
 */
#include "platform/modules/program_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kivo {

namespace {

// The folder of the running program's file.
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return {};
    }
    // readlink writes no terminating null, so the length bounds the text; "/usr/bin/kivo" gives
    // "/usr/bin".
    const std::string program(path, std::size_t(length));
    return program.substr(0, program.rfind('/'));
}

std::vector<std::string> moduleFolders() {
    const std::string program = programFolder();
    if (program.empty()) {
        return {};
    }
    std::vector<std::string> folders{program + "/" KIVO_MODULES_FROM_PROGRAM};
    const std::string build = KIVO_BUILD_FOLDER;
    // The added slash makes the match end at a folder boundary: with "/src/build", a program in
    // "/src/build2" does not match.
    if (program.compare(0, build.size() + 1, build + "/") == 0) {
        folders.push_back(build + "/modules");
    }
    return folders;
}

void* openModule(const char* name) {
    for (const std::string& folder : moduleFolders()) {
        const std::string file = folder + "/" + name + ".so";
        // Every symbol now: a module that cannot be completed fails here, not in the middle of a
        // picture.
        if (void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return module;
        }
    }
    return nullptr;
}

} // namespace

void* programModuleSymbol(const char* name, const char* symbol) {
    static std::mutex guard;
    static std::map<std::string, void*> opened;
    const std::lock_guard lock(guard);
    auto found = opened.find(name);
    if (found == opened.end()) {
        // A null handle is stored too, so a module that failed to open is not tried again in this
        // process. The lock is held throughout, so two threads cannot both open it.
        found = opened.emplace(name, openModule(name)).first;
    }
    return found->second ? ::dlsym(found->second, symbol) : nullptr;
}

} // namespace kivo
