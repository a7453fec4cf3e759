// The demonstration content of the main window: a cube spinning over a dark blue background.
// Three entry points fill the dialog's frame skeleton; nothing else of the dialog knows them.
#pragma once

extern float g_angle;

// Once, in OnInitDialog after the engine's default state is set.
void DemoSetUp();
// Every frame, between the engine's Clear and Present.
void DemoFrame();
// Every frame, after Present.
void DemoAdvance();
