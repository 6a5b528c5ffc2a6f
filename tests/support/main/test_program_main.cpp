/*
 * Hands the command line to the test runner and returns its result.
 */
#include "support/test_main.h"

int main(int argc, char* argv[]) { return OvraTest::runRegisteredTests(argc, argv); }
