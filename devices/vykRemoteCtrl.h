#pragma once
// The remote-control receiver of the yard.

class TScale;

class TRemoteCtrl
{
public:
    TRemoteCtrl(int index, TScale *scale) : Index(index), Scale(scale) {}

    int Index = 1;
    TScale *Scale = nullptr;
    bool Active = false;
    bool Enabled = false; // the second switch every options load clears

    bool IsConnected() const { return m_connected; }
    void Close() { m_connected = false; }

private:
    bool m_connected = false;
};
