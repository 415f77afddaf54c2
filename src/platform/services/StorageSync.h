#pragma once

namespace veka {

/// Makes the files written so far durable where the file system only mirrors the real storage (the
/// browser's IndexedDB); on the desktop the writes are durable already and this does nothing.
class StorageSync {
public:
    /// Starts writing the mirror back to storage; writes that come during it are carried by one more pass.
    static void Flush();
};

}  // namespace veka
