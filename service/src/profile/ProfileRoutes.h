#pragma once

class QHttpServer;
class ServiceContext;

// /user/profile, /user/stats, /user/avatar (upload and removal), /users/{id} and the avatar
// images under /avatars/{id}.
void registerProfileRoutes(QHttpServer& server, ServiceContext& context);
