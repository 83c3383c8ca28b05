// Holds a write lock on a file the way apt and dpkg take theirs (fcntl), for a number of
// seconds, as another package manager run would. Prints "held" once the lock is taken.
// usage: hold_lock FILE SECONDS
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: hold_lock FILE SECONDS\n");
    return 2;
  }
  const int fd = open(argv[1], O_RDWR | O_CREAT, 0640);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fd < 0 || fcntl(fd, F_SETLK, &lock) != 0) {
    std::perror("hold_lock");
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::duration<double>(std::atof(argv[2])));
  return 0;
}
