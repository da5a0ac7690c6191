#pragma once

class QHttpServer;
class ServiceContext;

// Simulated background imports. A timer moves them along: pending/retrying → processing
// (one more attempt) → completed, or, for a job set to fail, retrying until its attempts run
// out and then failed.
void seedJobs(ServiceContext& context);

// /admin/jobs (status filter, pages), /admin/jobs/{id}/retry and /cancel; starts the timer.
void registerJobRoutes(QHttpServer& server, ServiceContext& context);
