// The main window's controls: the tab control, the two direction panels, their layout and teardown.
#pragma once

#include <windows.h>

#include <optional>

#include "core/language_pair.h"
#include "program/direction_panel.h"

extern HWND TabControl;
extern HWND Toolbar;

// The panel of a direction's tab.
DirectionPanel& PanelOf(Direction direction);

// The selected tab's direction; nothing when the tab control has no tab selected.
std::optional<Direction> ActiveDirection();
// Selects a tab without the change notification a click would send.
void SelectTab(Direction direction);

// WM_CREATE's work: the rich edit library, the tab control with a tab and a panel for each direction of `pair`.
void CreateMainWindowControls(HWND window, const LanguagePair& pair);
LRESULT PaintMainWindow(HWND window);
// WM_DESTROY's work, in the order the program ends in.
void TearDownMainWindow();

void LayoutPanels();
void ShowActivePanel();
// The tab labels again from the language pair, after it changed.
void RelabelDirectionTabs(const LanguagePair& pair);
