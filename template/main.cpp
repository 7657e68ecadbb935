#include "template/Driver.h"

int main(int argc, char** argv) { RunPravlin(argc, argv); }
