/*
 * Defines the help assistant's availability flag, which starts as not available.
 */
#include "model/help/HelpState.h"

int g_nHelpAssistantAvailable = 0;
