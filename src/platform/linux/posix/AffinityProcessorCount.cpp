/*
 * Counts the processors the scheduler lets the calling thread run on; 0 means the query failed.
 */
#include "platform/linux/posix/AffinityProcessorCount.h"

#include <sched.h>

namespace talqo {

unsigned AffinityProcessorCount::usable() const
{
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (sched_getaffinity(0, sizeof usable, &usable) != 0)
        return 0;
    return static_cast<unsigned>(CPU_COUNT(&usable));
}

} // namespace talqo
