#pragma once
// An LCD card terminal (number 1..3) with its configuration and its scale.

#include <memory>

#include "devices/cTerminalConfig.h"

class TScale;

class TDadeLCD
{
public:
    TDadeLCD(int number, TScale *scale) : Number(number), Config(std::make_unique<TTerminalConfig>(number)), Scale(scale) {}

    int Number = 1;
    std::unique_ptr<TTerminalConfig> Config;
    TScale *Scale = nullptr; // not owned

    void SetScale(TScale *scale) { Scale = scale; }

    bool IsConnected() const { return m_connected; }
    void Close() { m_connected = false; }

private:
    bool m_connected = false;
};
