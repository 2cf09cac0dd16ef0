/*
 * Passes the command line to appMain and returns its result as the process's exit status.
 */
#include "app/App.h"

int main(int argc, char** argv) { return zk::appMain(argc, argv); }
