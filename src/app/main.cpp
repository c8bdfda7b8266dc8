/*
 * Hands the process's arguments to `App::run` and returns its answer as the exit code.
 */
#include "app/app.h"

int main(int argument_count, char** arguments) {
    return App::run(argument_count, arguments);
}
