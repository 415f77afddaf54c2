#include "platform/services/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace veka {

void StorageSync::Flush() {
#ifdef __EMSCRIPTEN__
    // The page defines the flush (it mounted the storage); a page without one keeps the files in memory.
    EM_ASM({
        if (Module["vekaFlushStorage"]) Module["vekaFlushStorage"]();
    });
#endif
}

}  // namespace veka
