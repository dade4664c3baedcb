/*
 * Hands the command line to RunMain and exits with its result.
 */
#include "app/application.h"

int main(int argc, char** argv) {
  return sv::RunMain(argc, argv);
}
