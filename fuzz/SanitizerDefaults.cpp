// The options every fuzzer's AddressSanitizer starts with; ASAN_OPTIONS still sets any of them per run.
//
// malloc_context_size=8: ASan records a stack at every allocation and free, 30 frames deep unless told
// otherwise. A document load allocates thousands of times, deep in recursive tree code, and unwinding and
// storing those stacks took about a sixth of a fuzzer's time. What is caught is unchanged; a report's
// allocation and free stacks show their 8 innermost frames, and the fast unwinder stops early in code built
// without frame pointers (replay a finding with ASAN_OPTIONS=malloc_context_size=30:fast_unwind_on_malloc=0
// for whole stacks; the faulting access's own stack is always whole).
//
// allocator_release_to_os_interval_ms=-1: ASan hands freed memory back to the system every 5 seconds, and the
// next inputs fault it back in page by page (about a twentieth of a fuzzer's time went to those faults). The
// memory stays with the process instead; the quarantine's bound on it is unchanged.
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=8:allocator_release_to_os_interval_ms=-1";
}
