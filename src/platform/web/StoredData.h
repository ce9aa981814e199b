// The data folder of a page: a folder of the in-memory file system that the page's script fills from
// IndexedDB before the program starts, and writes back after each save.
#pragma once

namespace nb::web {

class StoredData {
public:
    // Where the page mounts it (the same path as in the page's script).
    static constexpr const char* Folder = "/data";

    // Writes the folder's files through to IndexedDB now; a write asked for while one runs follows
    // it, so the last save always reaches the store.
    static void Persist();
};

}  // namespace nb::web
