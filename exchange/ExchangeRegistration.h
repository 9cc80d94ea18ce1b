#pragma once
// The data exchange's services on the station: the e-mail queue takes the LCD
// terminals' paper-out notices, stored weighings go to the export files, reports
// are mailed through the desktop's mail program, the station-to-station link gets
// its sockets, and the gate entry register opens from its menu action.
class TWeightOpt;

void RegisterExchangeServices();

// Gives the station options' LAN server and client their sockets and timers.
void InstallWorkLANLinks(TWeightOpt &Options);
