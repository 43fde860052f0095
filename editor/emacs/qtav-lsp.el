;;; qtav-lsp.el --- qtav-lsp for Emacs with eglot (Emacs 29 has it built in)
;; Load it from your init file:  (load "/usr/share/qtav/editor/emacs/qtav-lsp.el")
(define-derived-mode q-mode prog-mode "Q"
  "Mode for Q macro sources of the TAV editor."
  (setq-local comment-start "-- "))
(add-to-list 'auto-mode-alist '("\\.q\\'" . q-mode))
(with-eval-after-load 'eglot
  (add-to-list 'eglot-server-programs
               '(q-mode . ("qtav-lsp" :initializationOptions (:tavpath [] :defines [])))))
(add-hook 'q-mode-hook #'eglot-ensure)
;;; qtav-lsp.el ends here
