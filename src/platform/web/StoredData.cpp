// The write-through of the data folder, done by the page's script (web/page/pre.js), which knows the
// browser's store.
#include "platform/web/StoredData.h"

#include <emscripten.h>

namespace nb::web {

void StoredData::Persist() {
    EM_ASM({
        if (Module.nbPersistData) Module.nbPersistData();
    });
}

}  // namespace nb::web
