// Does one signed overflow that UBSan reports. Built with the sanitizer flags, it must stop at
// the report; printing the line below means the handlers recover and a report can go unseen.
#include <climits>
#include <cstdio>

int main(int argc, char**) {
    volatile int big = INT_MAX;
    int sum = big + argc;
    std::printf("carried on past undefined behaviour (%d)\n", sum);
    return 0;
}
