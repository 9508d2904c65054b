// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measures how much stack a piece of code needs: it runs on a thread whose stack is painted
// with a known byte, and the bytes no longer painted afterwards are the ones it used. Shared
// by the engine's robustness tests and its benchmark.

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#define KURVILO_STACK_PROBE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KURVILO_STACK_PROBE_ASAN 1
#endif
#endif

namespace stack_probe {

constexpr unsigned char Paint = 0xA5;

// The painted bytes are read after the thread has ended, which AddressSanitizer would take
// for a use of a dead stack.
#if defined(KURVILO_STACK_PROBE_ASAN)
__attribute__((no_sanitize("address")))
#endif
inline std::size_t
UntouchedBytes(const unsigned char* stack, std::size_t size) {
    std::size_t n = 0;
    while (n < size && stack[n] == Paint)
        ++n;
    return n;
}

} // namespace stack_probe

// Runs job on a thread whose stack is exactly `size` bytes (with a guard page below, so an
// overflow is a crash, not silent damage) and returns how many bytes of it were used. The
// thread's own bookkeeping at the top of the stack is included. When no such thread can be
// made, the whole size counts as used.
inline std::size_t StackUsedBy(std::size_t size, const std::function<void()>& job) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* memory =
        mmap(nullptr, size + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return size;
    mprotect(memory, page, PROT_NONE);
    auto* stack = static_cast<unsigned char*>(memory) + page;
    std::memset(stack, stack_probe::Paint, size);

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstack(&attr, stack, size);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    const bool started =
        pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&job)) == 0;
    if (started) pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    const std::size_t used = started ? size - stack_probe::UntouchedBytes(stack, size) : size;
    munmap(memory, size + page);
    return used;
}
