// Built into the test programs and fuzz targets of the sanitizer build.

// Freed memory is overwritten: Qt, which the sanitizer does not watch, then
// faults on what it reads of an object deleted under it (a menu deleted
// while its own click is delivered) instead of going on unseen.
extern "C" const char* __asan_default_options()
{
    return "max_free_fill_size=4096";
}

// Every leak is a failure, but for the caches that outside libraries keep
// until the process ends (the font configuration the window layer loads).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
