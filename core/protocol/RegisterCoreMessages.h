#pragma once
// Adds the core library's own message classes to the factory table. Each core message family
// gets one line in RegisterCoreMessages.cpp. RegisterAllMessages (messages/) calls this first.

bool RegisterCoreMessages();
