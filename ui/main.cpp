#include <cstdio>
int main() {
    std::puts("tagwender: the windows are not built yet.");
    return 0;
}
