#include "app/desktop/shell_requests.h"

#include "moc_shell_requests.cpp"
