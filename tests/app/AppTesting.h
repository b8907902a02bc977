#pragma once

#include "ErrorDialogs.h"
#include "LoopbackHost.h"
#include "RecordingMessageBox.h"
#include "SettingsStore.h"
#include "TestHome.h"

#include <QApplication>
#include <QMessageBox>

// What a screen test that talks to the host starts from: a fresh home whose settings name a
// loopback host, and the blocking message box recorded.
struct HostedTerminal
{
    TestHome home;
    RecordingMessageBox messages;
    LoopbackHost host;

    HostedTerminal()
    {
        WriteSetting(QStringLiteral("Url"), host.url());
        // Where SendProva goes.
        host.answerJson("/Prova", R"({"Status":"1"})");
    }
};
