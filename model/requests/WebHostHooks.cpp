/*
 * Defines the single hook table that requests share; its pointers start null.
 */
#include "model/requests/WebHostHooks.h"

SWebHostHooks g_WebHostHooks;
