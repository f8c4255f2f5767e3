// Default options of the sanitizer runtimes, linked into every executable of a sanitizer or fuzz
// build. The environment (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS) still overrides them.
extern "C" {

const char *__ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Memory that libraries below Qt keep for the whole process and never free. Each entry names a
// library's own allocation, never the program's code.
const char *__lsan_default_suppressions()
{
    // fontconfig's caches of fonts and patterns, made while the first widget lays out its text;
    // libdbus's connection to the session bus, which Qt opens when the program runs on a real
    // X server (the end-to-end test).
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

} // extern "C"
