mknod null c 1 3 || exit 77
