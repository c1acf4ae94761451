#include "ui/support/panel_answer.h"

#include "moc_panel_answer.cpp"
