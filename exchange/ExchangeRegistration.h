#pragma once
// The data exchange's services on the station: the e-mail queue takes the LCD
// terminals' paper-out notices.
void RegisterExchangeServices();
