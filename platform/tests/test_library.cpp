// A library with nothing in it but an export, for tests that load libraries by name.
extern "C" __declspec(dllexport) int zolteTestLibraryAnswer() {
    return 42;
}
