/*
 * A minimal C program that returns 0 without printing anything.
 */
#include <stdio.h>

int main(void)
{
	return 0;
}
