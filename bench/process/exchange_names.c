/* exchange_names A B: swaps two names over and over, each time at once
 * (renameat2 with RENAME_EXCHANGE), until it is killed: a program that opens
 * A meets now the one file, now the other, and now and then one at its check
 * and the other at its open. bench/hostile_figures.sh swaps a data file with
 * a pipe so. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: exchange_names A B\n");
        return 2;
    }
    for (;;) {
        if (renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) != 0) {
            perror("renameat2");
            return 1;
        }
    }
}
