"""A speech server for Orca that says nothing: Orca logs every utterance to its
debug file before it hands it to the server, and speech-dispatcher would block
on a machine without an audio device. Orca finds it by its module name on
PYTHONPATH, as the speechServerFactory of its settings."""

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _einziger = None

    @staticmethod
    def getFactoryName():
        return "Stumm"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._einziger is None:
            SpeechServer._einziger = SpeechServer()
        return SpeechServer._einziger

    @staticmethod
    def shutdownActiveServers():
        pass

    def getInfo(self):
        return ["Stumm", "stumm"]

    def getVoiceFamilies(self):
        return []
