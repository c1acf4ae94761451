// Options every program of the sanitizer and fuzz builds starts with, however it is started (ctest,
// the stress script, by hand, or as the child of a test); what the environment sets comes after them
// and wins. A program with options of its own sets them through __lsan_default_options.
//
// intercept_tls_get_addr=0: the runtime of clang 16 still guesses where a thread's dynamic TLS block
// lies from a header glibc dropped in 2.25, and now and then a block malloc placed at that offset in
// its page is read as the header. The leak check at exit then reads a bogus range and its tracer
// dies ("Tracer caught signal 11"), failing a test whose cases all passed. Since glibc 2.25 those
// blocks are ordinary heap blocks reachable from the thread's vector, so the leak check still sees
// what they point to without the interceptor.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
