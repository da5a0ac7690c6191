#pragma once

class QHttpServer;
class ServiceContext;

// The update feed /updates/latest.json and the update archive under /updates/files/{name}.
void registerUpdateRoutes(QHttpServer& server, ServiceContext& context);

// The platform key of this build, e.g. "linux-x86_64" or "windows-x86_64".
class QString;
QString buildPlatformKey();
