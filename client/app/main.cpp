// ZolteClient: the desktop client. Everything it does at start and at exit lives in the core library.
#include "startup/client_startup.h"

int main(int argc, char* argv[]) {
    return startup::runZolteClient(argc, argv);
}
