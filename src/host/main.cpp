#include <cstdio>
int main() {
  std::puts("lunhui");
  return 0;
}
