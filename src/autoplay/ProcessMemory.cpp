/*
 * Reads the process's memory figures from the Linux status file, opening it anew at each call.
 */
#include "autoplay/ProcessMemory.h"

#include <cstdio>
#include <cstring>

namespace veka {

namespace {
// A field of /proc/self/status in KiB ("VmRSS:    1234 kB").
int64_t StatusField(const char* name) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    int64_t value = 0;
    const size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, f)) {
        // The colon must follow at once, so a longer field name with the same beginning does not
        // match.
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            long long kb = 0;
            // Reading skips the padding and stops before the unit; without a number the value
            // stays 0.
            if (std::sscanf(line + length + 1, "%lld", &kb) == 1) value = kb;
            break;
        }
    }
    std::fclose(f);
    return value;
}
}  // namespace

int64_t ProcessMemory::ResidentKb() { return StatusField("VmRSS"); }
int64_t ProcessMemory::PeakResidentKb() { return StatusField("VmHWM"); }

}  // namespace veka
