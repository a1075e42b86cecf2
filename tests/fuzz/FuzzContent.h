#pragma once
// Shared by the fuzz targets: the game's content held in memory, so an input
// can stand in for one content file without touching the disk, and a silent
// log, since warnings about bad content are the expected outcome of nearly
// every input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

#include "MemoryFileSystem.h"
#include "platform/core/ContentError.h"
#include "platform/io/Log.h"

namespace pulp::fuzz {

inline constexpr const char* kAssets = "/assets";

// PULP_FUZZ_VERBOSE=1 keeps the log and prints the ContentError an input
// ends with, to see how far an input got when triaging.
inline bool Verbose() {
    static const bool verbose = std::getenv("PULP_FUZZ_VERBOSE") != nullptr;
    return verbose;
}

// Made once per process: copying the content for every input would cost
// more than the load under test.
inline test::MemoryFileSystem& Content() {
    static test::MemoryFileSystem* files = [] {
        auto* f = new test::MemoryFileSystem;
        f->CopyFromDisk(PULP_ASSETS_DIR, kAssets);
        SetFiles(f);
        if (!Verbose()) Log::SetSink([](LogLevel, std::string_view) {});
        return f;
    }();
    return *files;
}

inline std::string Bytes(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A ContentError is how a loader turns bad content away, so it ends the input
// quietly; any other exception escaping a loader is a fault.
template <class F>
void ExpectContentErrorsOnly(F&& load) {
    try {
        load();
    } catch (const ContentError& e) {
        if (Verbose()) std::fprintf(stderr, "content error: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "uncaught %s: %s\n", typeid(e).name(), e.what());
        std::abort();
    }
}

}  // namespace pulp::fuzz
