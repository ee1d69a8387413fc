// The main window's procedure, its tab control and the two direction panels.
#pragma once

#include <windows.h>

#include "program/direction_panel.h"

extern HWND TabControl;
extern HWND Toolbar;
// Indexed by direction, as the tabs are.
extern DirectionPanel Panels[DirectionCount];

// The selected tab, which is the active direction; -1 when the tab control has none.
int ActiveDirection();
// Selects a tab without the change notification a click would send.
void SelectTab(int index);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void LayoutPanels();
void ShowActivePanel();
// The tab labels again from the language pair, after it changed.
void RelabelDirectionTabs();
