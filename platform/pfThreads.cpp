/*
 * Starts detached worker threads that share one attribute set with the reduced stack size,
 * counting how many the system let start.
 */
#include "platform/pfThreads.h"

#include <pthread.h>

namespace pfThreads {

unsigned StartDetached(void* (*run)(void*), void* data, unsigned count, const char* name) {
    pthread_attr_t attributes;
    if (count == 0 || pthread_attr_init(&attributes) != 0) return 0;
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, kStackBytes);
    unsigned started = 0;
    for (unsigned i = 0; i < count; ++i) {
        pthread_t thread;
        // A failed creation is skipped rather than fatal, so the loop still tries the rest.
        if (pthread_create(&thread, &attributes, run, data) != 0) continue;
        if (name != nullptr) pthread_setname_np(thread, name);
        ++started;
    }
    pthread_attr_destroy(&attributes);
    return started;
}

}  // namespace pfThreads
