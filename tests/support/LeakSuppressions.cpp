// Built into the test programs of the sanitizer build: every leak is a
// failure, but for the caches that outside libraries keep until the process
// ends (the font configuration the window layer loads).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
